# Shared build settings: compiler cache, warnings, Qt, precompiled headers and
# the discovery of source folders.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers need the sloppiness settings to be cacheable at all.
  set(_tq_launcher env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}"
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_tq_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_tq_launcher})
endif()

# TQ310_SANITIZE (e.g. "address,undefined", scripts/test with SANITIZE=...):
# the program, its tests and tools built with those sanitizers. Nothing
# recovers, so a finding ends the process and fails its test.
set(TQ310_SANITIZE "" CACHE STRING "Sanitizers to build with (-fsanitize=...), empty for none")
if(TQ310_SANITIZE)
  add_compile_options(-fsanitize=${TQ310_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TQ310_SANITIZE})
endif()

# tq_preload_library(<target>): a shared library preloaded (LD_PRELOAD) into
# the program, and so into every process the program starts. It is built
# without the sanitizers: a sanitized one would need their runtime loaded
# ahead of it in each of those processes, shells and system tools included.
function(tq_preload_library target)
  foreach(_p COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(_o ${target} ${_p})
    if(_o)
      list(FILTER _o EXCLUDE REGEX "^-f(no-)?sanitize")
      set_target_properties(${target} PROPERTIES ${_p} "${_o}")
    endif()
  endforeach()
endfunction()

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)

# One list of Qt modules for the whole program, so that every target is built
# with the same defines and can share precompiled headers.
set(TQ_QT_MODULES Core Gui Widgets Network SerialPort Sql Multimedia Concurrent Svg)
find_package(Qt5 5.15 REQUIRED COMPONENTS ${TQ_QT_MODULES} Test LinguistTools)
set(TQ_QT_LIBS)
foreach(m ${TQ_QT_MODULES})
  list(APPEND TQ_QT_LIBS Qt5::${m})
endforeach()

find_package(Threads REQUIRED)
find_package(spdlog REQUIRED)
find_package(PkgConfig REQUIRED)

# A settings or file write whose result is dropped does not build.
set(TQ_WARNINGS -Wall -Wextra -Werror=unused-result)

# The headers nearly every translation unit includes.
set(TQ_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
  <QtCore/QList> <QtCore/QMap> <QtCore/QHash> <QtCore/QDateTime> <QtCore/QDir>
  <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QTimer> <QtCore/QThread>
  <QtCore/QMutex> <QtCore/QByteArray> <QtCore/QDebug> <QtGui/QPainter>
  <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QPushButton>
  <QtWidgets/QDialog> <QtWidgets/QApplication>
  <string> <vector> <memory> <functional>)

# tq_target_defaults(target): warnings, include root and precompiled headers.
function(tq_target_defaults target)
  target_compile_options(${target} PRIVATE ${TQ_WARNINGS})
  target_compile_definitions(${target} PUBLIC QT_DEPRECATED_WARNINGS_SINCE=0x050F00)
endfunction()

# tq_add_source_dirs(): every folder below the current one that has a
# CMakeLists.txt adds its own sources to the libraries with target_sources,
# so a new folder needs no edit of any shared list.
function(tq_add_source_dirs)
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS
       RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT _lists)
  foreach(_l ${_lists})
    get_filename_component(_d ${_l} DIRECTORY)
    add_subdirectory(${_d})
  endforeach()
endfunction()

# tq_svg_resources(<library> <prefix>): every SVG drawing below the current
# folder, rendered to PNG at build time (tools/svgpng) and carried in the
# resources as ":/<prefix>/<path below the folder>.png". The resources make a
# small static library <library> of their own, since they are generated in
# that folder; its resource file is <library>.qrc, so Resources.cpp starts it
# with Q_INIT_RESOURCE(<library>). The interface library links it.
function(tq_svg_resources library prefix)
  file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.svg)
  list(SORT _svgs)
  set(_pngs)
  set(_qrc "<RCC>\n  <qresource prefix=\"/${prefix}\">\n")
  foreach(svg ${_svgs})
    string(REGEX REPLACE "\\.svg$" ".png" png "${svg}")
    get_filename_component(_dir "${CMAKE_CURRENT_BINARY_DIR}/png/${png}" DIRECTORY)
    add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/png/${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_dir}"
      COMMAND tq_svgpng "${CMAKE_CURRENT_SOURCE_DIR}/${svg}" "${CMAKE_CURRENT_BINARY_DIR}/png/${png}"
      DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${svg}" tq_svgpng VERBATIM)
    list(APPEND _pngs "${CMAKE_CURRENT_BINARY_DIR}/png/${png}")
    string(APPEND _qrc "    <file alias=\"${png}\">png/${png}</file>\n")
  endforeach()
  string(APPEND _qrc "  </qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${library}.qrc CONTENT "${_qrc}")

  set_source_files_properties(${_pngs} PROPERTIES GENERATED TRUE)
  qt5_add_resources(_rcc ${CMAKE_CURRENT_BINARY_DIR}/${library}.qrc)
  add_library(${library} STATIC ${_rcc})
  tq_target_defaults(${library})
  target_link_libraries(${library} PRIVATE Qt5::Core)
  set_target_properties(${library} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(tq_ui PUBLIC ${library})
endfunction()

# libchewing, the engine of the Bopomofo keyboard, and its system data: the
# program opens the folder "ChewingData" beside its executable, so every
# executable that types Bopomofo gets a link of that name to the data folder
# of the installed libchewing (tq_chewing_data).
pkg_check_modules(CHEWING REQUIRED IMPORTED_TARGET GLOBAL chewing)
pkg_get_variable(TQ_CHEWING_DATADIR chewing datadir)
if(NOT EXISTS "${TQ_CHEWING_DATADIR}/dictionary.dat")
  message(FATAL_ERROR "libchewing's data folder ${TQ_CHEWING_DATADIR} (pkg-config chewing datadir) "
                      "has no dictionary.dat: install libchewing3-data (scripts/install-deps)")
endif()

# tq_chewing_data(<target>): "ChewingData" beside the target's executable,
# one link per output folder (targets sharing a folder share it).
function(tq_chewing_data target)
  get_target_property(_dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT _dir)
    set(_dir ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  string(MAKE_C_IDENTIFIER "${_dir}" _id)
  string(MD5 _id "${_id}")
  set(_link_target tq_chewingdata_${_id})
  if(NOT TARGET ${_link_target})
    add_custom_command(OUTPUT "${_dir}/ChewingData"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_dir}"
      COMMAND ${CMAKE_COMMAND} -E create_symlink "${TQ_CHEWING_DATADIR}" "${_dir}/ChewingData"
      COMMENT "ChewingData in ${_dir}" VERBATIM)
    add_custom_target(${_link_target} DEPENDS "${_dir}/ChewingData")
  endif()
  add_dependencies(${target} ${_link_target})
endfunction()
