#pragma once
// The about window, shown modally (also as the donation reminder at start-up).
namespace WinInfos {
// Shows the about window; with donationReminder it opens on the donation text.
void ShowModal(bool donationReminder = false);
} // namespace WinInfos
