#pragma once

#include "core/localization/PermissionGuideStrings.h"
#include "permissions/PermissionGuideModel.h"
#include "permissions/PermissionKind.h"

#include <QtCore/QPointer>
#include <functional>

// Puts the permission guide's card on screen: a small floating window at the top right of the main
// screen that takes no focus. The view layer provides it; the guide decides when.
class PermissionGuidePresenter {
public:
    struct Card {
        // Texts, fixed when the card is built.
        PermissionGuideStrings guide;
        QString permissionName;
        PermissionKind kind = PermissionKind::accessibility;
        // The live state; the card follows it.
        QPointer<PermissionGuideModel> model;
        std::function<void()> onStartOver;
        std::function<void()> onRelaunch;
        std::function<void()> onClose;
    };

    virtual ~PermissionGuidePresenter() = default;
    // Shows `card` in place of any card shown before.
    virtual void present(const Card& card) = 0;
    virtual void takeDown() = 0;
};
