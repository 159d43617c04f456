#include "quicktools/QuickToggleAction.h"
#include "quicktools/QuickTogglesSupport.h"

#include <gtest/gtest.h>

using QuickTogglesSupport::isExcluded;
using QuickTogglesSupport::shouldOfferEject;

TEST(QuickTogglesSupport, OffersRemovableLocalVolumesThatAreNotExcluded) {
    const struct {
        const char* what;
        bool internal, removable, ejectable, local, root;
        QSet<QString> excluded;
        bool offered;
    } cases[] = {
        {"a USB stick", false, true, true, true, false, {}, true},
        {"a network share", false, true, true, false, false, {}, false},
        {"the root file system", false, true, true, true, true, {}, false},
        {"an internal disk", true, false, false, true, false, {}, false},
        {"an internal card reader", true, true, false, true, false, {}, true},
        {"an internal ejectable drive", true, false, true, true, false, {}, true},
        {"an external disk the user excluded", false, true, true, true, false, {"backup"}, false},
        {"an external disk, another excluded", false, true, true, true, false, {"photos"}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shouldOfferEject(c.internal, c.removable, c.ejectable, c.local, c.root, "Backup", "ABCD-1234",
                                   "/media/user/Backup", c.excluded),
                  c.offered)
            << c.what;
    }
}

TEST(QuickTogglesSupport, ExclusionMatchesNameUuidPathOrLastComponentIgnoringCase) {
    const struct {
        const char* what;
        QString name, uuid, path;
        QSet<QString> excluded;
        bool isExcluded;
    } cases[] = {
        {"nothing excluded", "Backup", "ABCD", "/media/u/Backup", {}, false},
        {"the name in lower case", "Backup", "ABCD", "/media/u/Backup", {"backup"}, true},
        {"the name as written", "Backup", "ABCD", "/media/u/x", {"Backup"}, true},
        {"the UUID", "Disk", "ABCD-1234", "/media/u/x", {"abcd-1234"}, true},
        {"the mount path", "Disk", "", "/media/u/Stick", {"/media/u/stick"}, true},
        {"the mount folder's name", "", "", "/media/u/Stick/", {"stick"}, true},
        {"names with surrounding blanks", "  Backup\n", "", "/media/u/x", {"backup"}, true},
        {"empty candidates never match", "", "", "", {""}, false},
        {"another volume", "Photos", "1111", "/media/u/Photos", {"backup"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isExcluded(c.name, c.uuid, c.path, c.excluded), c.isExcluded) << c.what;
}

TEST(QuickToggleAction, RawValuesAreTheCaseNamesAndOnlyTheMicrophoneHasItsOwnFeature) {
    for (QuickToggleAction action : allQuickToggleActions) {
        EXPECT_EQ(quickToggleActionFromRaw(rawValue(action)), action);
        EXPECT_EQ(feature(action), action == QuickToggleAction::micMute ? AppFeature::micMute : AppFeature::quickToggles);
    }
    EXPECT_EQ(rawValue(QuickToggleAction::ejectDisks), "ejectDisks");
    EXPECT_EQ(quickToggleActionFromRaw("DarkMode"), std::nullopt);
}
