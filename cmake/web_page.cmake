# The page: the program with the browser back-end, its loader and the page files, in one static
# folder (build-web/ of the source tree unless told) that any file server can host.
file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/*.cpp)
list(FILTER web_sources EXCLUDE REGEX "/no_(png|pdf|file_lock)\\.cpp$")
add_library(calc_web STATIC ${web_sources})
target_link_libraries(calc_web PUBLIC calc_platform)
target_link_libraries(calc_app PUBLIC calc_web)
target_compile_definitions(calc_app PUBLIC CALC_WITH_WEB=1)

set(CALC_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/build-web CACHE PATH "The folder the page is made in")
set(web_bridge ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page_bridge.js)
set_target_properties(calculia PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CALC_WEB_DIR} SUFFIX .js
                                          LINK_DEPENDS ${web_bridge})
# The programs wait inside their loops: ASYNCIFY lets such a wait hand the page back to the
# browser and carry on where it was. Its stack holds every frame of the deepest wait. The page
# starts the program itself (INVOKE_RUN off) once it holds the child's disks, and the program
# never ends there, so nothing is kept for an exit. The small allocator takes an eighth
# off the page's size and is quick enough for a program that allocates little.
# The standard library's streams, locales, formatting and file system never call back into a
# program, so no wait can be under them: they are left as they are, which saves the page's
# size the unwinding code would take.
set(never_waits
  "std::__2::basic_ostream*" "std::__2::basic_istream*" "std::__2::basic_ios*"
  "std::__2::basic_filebuf*" "std::__2::basic_stringbuf*" "std::__2::basic_streambuf*"
  "std::__2::__stdinbuf*" "std::__2::__stdoutbuf*" "std::__2::ios_base*" "std::__2::locale*"
  "std::__2::num_put*" "std::__2::num_get*" "std::__2::__num_*" "std::__2::ctype*"
  "std::__2::codecvt*" "std::__2::numpunct*" "std::__2::time_*" "std::__2::__time_*"
  "std::__2::money*" "std::__2::messages*" "std::__2::collate*" "std::__2::__fs::*"
  "*printf" "printf_core" "*scanf")
list(JOIN never_waits "','" never_waits)
target_link_options(calculia PRIVATE -sMALLOC=emmalloc
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576 "-sASYNCIFY_IMPORTS=['calc_page_sleep']"
  "-sASYNCIFY_REMOVE=['${never_waits}']"
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  --js-library ${web_bridge}
  "-sEXPORTED_FUNCTIONS=['_main','_calc_screen_text','_calc_page_message']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','ccall','callMain']")

# The page's own files, the icon of the menu entry, and the service worker, which names the
# build it caches by a digest of every file it serves so that a new build replaces the old.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page/*)
list(FILTER page_files EXCLUDE REGEX "/sw\\.js$")
list(APPEND page_files ${CMAKE_CURRENT_SOURCE_DIR}/data/org.calculia.Calculia.svg)
set(copied_page_files)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${CALC_WEB_DIR}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${file} ${CALC_WEB_DIR}/${name}
                     DEPENDS ${file})
  list(APPEND copied_page_files ${CALC_WEB_DIR}/${name})
endforeach()
set(service_worker ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page/sw.js)
add_custom_command(OUTPUT ${CALC_WEB_DIR}/sw.js
                   COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${CALC_WEB_DIR} -DTEMPLATE=${service_worker}
                           -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_service_worker.cmake
                   DEPENDS ${service_worker} ${copied_page_files} calculia
                           ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_service_worker.cmake)
add_custom_target(web_page_files ALL DEPENDS ${copied_page_files} ${CALC_WEB_DIR}/sw.js)
