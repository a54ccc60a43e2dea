target_sources(zibos_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyControllerTest.cpp
)
