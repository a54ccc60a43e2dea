target_sources(zibos_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppHostTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppSoundsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendsViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSpecialsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTutorialTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelperViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageTableTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutAndAdvertsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LifeCycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyScreensFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyTutorialTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopUpAlertViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RankingViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetupPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SideMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialFriendsViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpectatorBoardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartUpTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipsViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UsersViewTest.cpp
)
# The lobby's screens are drawn for a person to look at.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/ScreenSnapshot.cpp PROPERTIES
  COMPILE_DEFINITIONS SCREENS_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots/screens")
