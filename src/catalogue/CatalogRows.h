// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/CatalogRow.h"
#include "catalogue/Catalogue.h"

#include <array>

namespace catalogue {

// The table itself, in catalogue order; only the lookup reads it.
const std::array<CatalogRow, CatalogRowCount>& catalogRows();

} // namespace catalogue
