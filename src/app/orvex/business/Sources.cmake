target_sources(zibos_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SrvAchievementBusiness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SrvBenefitsBusiness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SrvCurrencyBusiness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SrvGameBusiness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SrvLobbyBusiness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SrvModeratorBusiness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SrvSocialBusiness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SrvStoreBusiness.cpp
)
# The social network answers in JSON.
target_link_libraries(zibos_app PRIVATE nlohmann_json::nlohmann_json)
