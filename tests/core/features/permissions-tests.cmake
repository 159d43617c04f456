# The permission service with its polling, requests and guide, on simulated permissions and a
# controllable clock; the portal's decision tables.
quorvelle_add_test(core_permissions_tests CORE
    SOURCES PermissionsTest.cpp PermissionGuideOverlayTest.cpp PermissionPortalSupportTest.cpp PermissionsFixture.h
    DEPENDS core_permissions island)
