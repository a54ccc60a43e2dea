target_sources(zibos_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyRoomTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PublicChatControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReconnectBackoffTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerAppFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SrvControllerTest.cpp
)
target_include_directories(zibos_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zibos_app_tests PRIVATE zibos_server_core)
target_compile_definitions(zibos_app_tests PRIVATE ZIBOS_DATA_ROOT="${ZIBOS_DATA_ROOT}")
