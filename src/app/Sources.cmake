target_sources(zibos_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Piece.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PieceExpression005.cpp
)
