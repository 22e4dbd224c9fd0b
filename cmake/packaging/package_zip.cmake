# The Windows ZIP: one folder with both programs, LIESMICH.txt and the
# licence, which the MIT licence asks every copy to carry, so that whoever
# unpacks it sees at once what to double-click.
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

# Notepad and the console show CR LF line ends right.
configure_file(${PROJECT_SOURCE_DIR}/cmake/package_contents/windows/LIESMICH.txt.in
  ${PROJECT_BINARY_DIR}/LIESMICH.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/LIESMICH.txt DESTINATION .)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt
  @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
