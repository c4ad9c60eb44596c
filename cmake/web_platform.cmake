# The machine for the browser: there is no libpng there, so frames are not written as PNG files
# (the page shows them), and no cairo, so printouts stay text (the page offers them). Its files
# are the browser's storage, which has no file locks: the page opens them in one tab at a time.
get_target_property(platform_sources calc_platform SOURCES)
list(FILTER platform_sources EXCLUDE REGEX "/src/platform/(png|printout_pdf|file_lock)\\.cpp$")
list(APPEND platform_sources ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/no_png.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/no_pdf.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/no_file_lock.cpp)
set_target_properties(calc_platform PROPERTIES SOURCES "${platform_sources}")
