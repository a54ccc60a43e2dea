target_sources(zibos_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DispatcherTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrorEnvelopeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ForwardingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyPushesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoopbackHttpServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatchFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoomRequestsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialActionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpectatorFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SrvModeratorBusinessTest.cpp
)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SpectatorFlowTest.cpp PROPERTIES
  COMPILE_DEFINITIONS SPECTATOR_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots")
# The match is drawn for a person to look at.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/MatchFlowTest.cpp PROPERTIES
  COMPILE_DEFINITIONS MATCH_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots")
