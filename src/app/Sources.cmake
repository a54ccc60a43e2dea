target_sources(zibos_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FacebookSignIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IslandMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginBoxController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OwnSkin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Piece.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PieceExpression005.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SideMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyNotices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OAuth2Google.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZiboMobileiOS.cpp
)
target_link_libraries(zibos_app PRIVATE pugixml::pugixml)
