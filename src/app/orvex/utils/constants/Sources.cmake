target_sources(zibos_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Zone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Specials.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZonesToPlay.cpp
)
