target_sources(zibos_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseGeneric.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PublicChatController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReconnectBackoff.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SrvController.cpp
)
