target_sources(zibos_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MyFriendObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserLobbyObject.cpp
)
