# Run by the install (packaging/CMakeLists.txt): writes each program's menu entry, with the
# full path of its launcher under the prefix of this install, straight into the install
# (nothing is written into the build folder, which a root install would leave root's).
foreach(row IN LISTS ALMANORVIQUE_LAUNCHERS)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 1 launcher)
  list(GET row 2 id)
  set(exec "${CMAKE_INSTALL_PREFIX}/bin/${launcher}")
  # A path the desktop would read as syntax is quoted, with the characters that stay
  # special inside quotes escaped; then the entry file's own escaping doubles each
  # backslash, and Exec each %.
  if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  file(READ ${ALMANORVIQUE_ENTRIES_SOURCE}/${id}.desktop.in entry)
  string(CONFIGURE "${entry}" entry @ONLY)
  set(installed "${CMAKE_INSTALL_PREFIX}/share/applications/${id}.desktop")
  message(STATUS "Installing: $ENV{DESTDIR}${installed}")
  file(WRITE "$ENV{DESTDIR}${installed}" "${entry}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
endforeach()
