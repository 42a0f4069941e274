// SPDX-License-Identifier: MIT
#pragma once

#include <string>

/// Watches what Qt says while the QApplication connects to the display. Qt ends a failed start
/// with an abort and a message that blames the installation; this ends it with exit status 1
/// and the reason Qt gave, and turns a fall-back to the next platform of the list into one line.
/// Make it right before the QApplication; one at a time.
class PlatformStartWatch final
{
public:
    /// platforms: the list Qt tries, separated by ';', as ReleaseSetup chose it.
    explicit PlatformStartWatch(std::string platforms);
    ~PlatformStartWatch();
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;

    /// Call once the QApplication exists. Gives Qt's messages back to the handler that was
    /// there before; when Qt fell back from the first platform of the list, says so in one line
    /// on standard error, otherwise passes on what Qt said while it started.
    void started();

private:
    std::string m_platforms;
    bool m_watching = true;
};
