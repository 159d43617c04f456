# The permission service: probes, requests, polling and the permission guide, with the decisions of
# the permissions portal.
quorvelle_add_library(core_permissions
    SOURCES
        PermissionGuideModel.cpp PermissionGuideModel.h
        PermissionGuideOverlay.cpp PermissionGuideOverlay.h
        PermissionGuidePresenter.h
        PermissionKind.h
        PermissionPollingSupport.cpp PermissionPollingSupport.h
        PermissionPortalSupport.cpp PermissionPortalSupport.h
        PermissionTexts.cpp PermissionTexts.h
        Permissions.cpp Permissions.h
    DEPENDS platform core_features core_localization)
