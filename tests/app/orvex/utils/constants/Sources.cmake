target_sources(zibos_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SpecialsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZonesToPlayTest.cpp
)
