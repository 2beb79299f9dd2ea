# The game finds its web view beside itself, and its content under share/quillomar. So does the
# service find the packs that it serves.

set(installed_programs quillomar quillomar-webview quillomar-service)
set(needed ${PROJECT_BINARY_DIR}/resources/icon.png ${PROJECT_BINARY_DIR}/packs/quillomar)
foreach(program IN LISTS installed_programs)
  list(APPEND needed "$<TARGET_FILE:${program}>")
endforeach()
# Before anything is copied: an install that stopped at a file not built would leave a game that
# finds no content, or no service beside it.
install(CODE "
  set(needed \"${needed}\")
  foreach(file IN LISTS needed)
    if(NOT EXISTS \"\${file}\")
      message(FATAL_ERROR \"\${file} is not built, so nothing is installed: run scripts/play first\")
    endif()
  endforeach()")
install(TARGETS ${installed_programs})
install(DIRECTORY ${PROJECT_BINARY_DIR}/resources/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quillomar/resources)
install(DIRECTORY ${PROJECT_BINARY_DIR}/packs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillomar/packs)
# The README's links lead into docs/, so its folder goes beside it.
install(FILES README.md TYPE DOC)
install(DIRECTORY docs DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES ${PROJECT_BINARY_DIR}/resources/icon.png RENAME quillomar.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The entry names the program in full, since the prefix need not be on the PATH. That is known only
# while installing. Each prefix has an entry of its own, so that installs into several at once, as
# the tests make, do not write over one another's.
install(CODE "
  set(GAME \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quillomar\")
  string(MD5 prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"${PROJECT_BINARY_DIR}/desktop-entries/\${prefix}/quillomar.desktop\")
  configure_file(\"${PROJECT_SOURCE_DIR}/assets/quillomar.desktop.in\" \"\${entry}\")
  file(INSTALL \"\${entry}\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")
