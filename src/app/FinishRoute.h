// SPDX-License-Identifier: MIT
#pragma once

/// What the choose page's finishing button does next.
enum FinishRouteValue : int
{
    RouteInstall = 0,
    RouteAdvanced = 1,
    RouteAddonColor = 2
};
