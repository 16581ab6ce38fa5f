# The catalog file tool and the catalog files that the almanac finds in the
# folder where `make run` starts it.
add_executable(ctcat ${CMAKE_SOURCE_DIR}/src/catalog/ctcat_main.cpp)
target_link_libraries(ctcat PRIVATE ctcore)
set_target_properties(ctcat PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS ctcat RUNTIME DESTINATION bin)

set(CT_RADIO_CATALOG_ID "ICRF2 DEFINING SOURCES + BRIGHT RADIO SOURCES  J2000.0")
set(CT_MESSIER_CATALOG_ID "MESSIER CATALOGUE  J2000.0  (OPENNGC POSITIONS)")

add_custom_command(
  OUTPUT ${CT_RUN_DIR}/STAR1.CAT
  COMMAND ctcat write --builtin ${CT_RUN_DIR}/STAR1.CAT
  DEPENDS ctcat
  COMMENT "Writing STAR1.CAT from the built-in star list"
  VERBATIM)
add_custom_command(
  OUTPUT ${CT_RUN_DIR}/RADIO1.CAT
  COMMAND ctcat write --id ${CT_RADIO_CATALOG_ID}
          ${CMAKE_SOURCE_DIR}/data/radio-sources.tsv ${CT_RUN_DIR}/RADIO1.CAT
  DEPENDS ctcat ${CMAKE_SOURCE_DIR}/data/radio-sources.tsv
  COMMENT "Writing RADIO1.CAT from data/radio-sources.tsv"
  VERBATIM)
add_custom_command(
  OUTPUT ${CT_RUN_DIR}/MESSIER.CAT
  COMMAND ctcat write --id ${CT_MESSIER_CATALOG_ID}
          ${CMAKE_SOURCE_DIR}/data/messier.tsv ${CT_RUN_DIR}/MESSIER.CAT
  DEPENDS ctcat ${CMAKE_SOURCE_DIR}/data/messier.tsv
  COMMENT "Writing MESSIER.CAT from data/messier.tsv"
  VERBATIM)
add_custom_target(catalog_files ALL
  DEPENDS ${CT_RUN_DIR}/STAR1.CAT ${CT_RUN_DIR}/RADIO1.CAT ${CT_RUN_DIR}/MESSIER.CAT)
add_dependencies(programs ctcat catalog_files)

# `make install`: the shipped catalogs go to PREFIX/share/celestitablero, where
# F9 looks for a catalog file that is not in the current folder.
install(FILES ${CT_RUN_DIR}/STAR1.CAT ${CT_RUN_DIR}/RADIO1.CAT ${CT_RUN_DIR}/MESSIER.CAT
        DESTINATION ${CMAKE_INSTALL_DATADIR}/celestitablero)
