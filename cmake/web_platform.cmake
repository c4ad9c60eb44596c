# The machine for the browser: there is no libpng there, so frames are not written as PNG files
# (the page shows them), and no cairo, so printouts stay text (the page offers them).
get_target_property(platform_sources calc_platform SOURCES)
list(FILTER platform_sources EXCLUDE REGEX "/src/platform/(png|printout_pdf)\\.cpp$")
list(APPEND platform_sources ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/no_png.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/no_pdf.cpp)
set_target_properties(calc_platform PROPERTIES SOURCES "${platform_sources}")
