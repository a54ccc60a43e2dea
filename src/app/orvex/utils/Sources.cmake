target_sources(zibos_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Base64.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimpleUtils.cpp
)
