# The game finds its web view beside itself, and its content under share/quillomar. So does the
# service find the packs that it serves.

install(TARGETS quillomar quillomar-webview quillomar-service)
install(DIRECTORY ${PROJECT_BINARY_DIR}/resources/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quillomar/resources)
install(DIRECTORY ${PROJECT_BINARY_DIR}/packs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillomar/packs)
install(FILES README.md docs/third-party.md TYPE DOC)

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
