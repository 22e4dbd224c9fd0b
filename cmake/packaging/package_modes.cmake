# Run by cpack on the staged files before it packs them: directories and
# executables 0755, other files 0644, whatever the builder's umask left.
execute_process(
  COMMAND chmod -R u+rwX,go=rX ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
  COMMAND_ERROR_IS_FATAL ANY)
