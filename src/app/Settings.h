#pragma once
// The program's fixed settings in one place: its name and version data, the copyright line and
// the web and mail addresses it links to. The addresses stay under one placeholder site until
// the project has a site of its own; change them here and nowhere else. The version itself is the
// project's, in CMakeLists.txt.
#include "app/Version.h"

namespace Settings {

inline constexpr const char *ProgramName = "Tessarin";

// Version data (major, minor, third number; stage 3 is the final release).
inline constexpr int VersionMajor = TESSARIN_VERSION_MAJOR;
inline constexpr int VersionMinor = TESSARIN_VERSION_MINOR;
inline constexpr int VersionBug = TESSARIN_VERSION_PATCH;
inline constexpr int VersionNonRelease = 0;
inline constexpr int VersionStage = 3;
inline constexpr const char *ShortVersion = TESSARIN_VERSION;

// The long-version text, which the about window shows as the copyright line. It reserves no right:
// the program is published under the MIT licence (LICENSE).
inline constexpr const char *Copyright = "© 2026 les développeurs de Tessarin";
// Package information: the development tool and the maker.
inline constexpr const char *PackageInfo = "Tessarin, built with Qt by the Tessarin developers";

// Name of the saved game that the save dialog suggests when no game file is known yet.
inline constexpr const char *DefaultGameFileName = "Tessarix.tessarin";

// The version file of the update check: the history page is derived from this address, so it
// must end in "_V.txt".
inline constexpr const char *VersionCheckUrl = "https://tessarin.example.org/Tessarin_V.txt";
inline constexpr const char *FaqPageUrl = "https://tessarin.example.org/faq.html";
inline constexpr const char *DonationPageUrl = "https://tessarin.example.org/donate.html";
inline constexpr const char *MakerSiteUrl = "https://tessarin.example.org/";
inline constexpr const char *ToolSiteUrl = "https://www.qt.io";
inline constexpr const char *MakerEmailAddress = "contact@tessarin.example.org";
inline constexpr const char *SecondSiteUrl = "https://tessarin.example.org/team.html";
inline constexpr const char *SecondEmailAddress = "team@tessarin.example.org";

} // namespace Settings
