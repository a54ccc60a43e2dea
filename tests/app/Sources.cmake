target_sources(zibos_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PieceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpecialsArtTest.cpp
)
# The piece pictures are drawn for a person to look at.
target_link_libraries(zibos_app_tests PRIVATE zibos_render)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/PieceTest.cpp PROPERTIES
  COMPILE_DEFINITIONS PIECE_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots")
target_sources(zibos_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoginBoxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IslandMapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConnectionLostTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IdleFramesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OwnStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FacebookSignInTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OAuth2GoogleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoogleLoginTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeCoinsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyNoticesTest.cpp
)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/IslandMapTest.cpp PROPERTIES
  COMPILE_DEFINITIONS ISLAND_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots")
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SpecialsArtTest.cpp PROPERTIES
  COMPILE_DEFINITIONS SPECIALS_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots")
target_sources(zibos_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StoreFlowTest.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/StoreFlowTest.cpp PROPERTIES
  COMPILE_DEFINITIONS STORE_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots")
target_sources(zibos_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TutorialArtTest.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/TutorialArtTest.cpp PROPERTIES
  COMPILE_DEFINITIONS TUTORIAL_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots")
