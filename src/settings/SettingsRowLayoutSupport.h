#pragma once

// How the settings rows with a picker arrange themselves in the width they get: beside the title
// while it fits, else below it. Lengths in points.
namespace SettingsRowLayoutSupport {

// A row's icon tile (26) and the spacing after it (12): where the title text starts, and how far
// content below a row is indented to line up with it.
inline constexpr double textInset = 38;
// The least room between a row's title and its trailing control.
inline constexpr double minimumSpacer = 12;

enum class ChoiceRowLayout { segmentedBeside, segmentedBelow, menuBelow };
enum class MenuRowLayout { menuBeside, menuBelowIndented, menuBelow };

// The width of a row with its control beside the title.
double besideWidth(double titleWidth, double controlWidth);

// A choice row: its segmented control beside the title, else below it (indented), else a menu
// below it (still indented).
ChoiceRowLayout choiceRowLayout(double available, double titleWidth, double segmentedWidth);
// A menu row: its menu beside the title, else below it indented, else below it without the indent.
MenuRowLayout menuRowLayout(double available, double titleWidth, double menuWidth);

} // namespace SettingsRowLayoutSupport
