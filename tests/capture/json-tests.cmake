# The stored JSON forms of the watermark style and the image converter's profiles.
quorvelle_add_test(capture_json_tests CORE
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/MediaImageProfileTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WatermarkStyleTest.cpp
    DEPENDS capture)
