target_sources(zibos_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FriendsView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GetCoinsView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatchBoard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelperView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InventoryView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemFriend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PagedList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopUpAlertView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RankingView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetupPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StepQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UsersView.cpp
)
