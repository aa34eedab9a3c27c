# The fifteen applets: name and camera (port) count. Everything else that
# differs between them is data in applets/designs.
set(TEVO_APPLETS
  TetraFrameMosaic TetraFrameTrichrome TetraFrameMono
  TetraRowTrichrome TetraRowMono
  BinaFrameMosaic BinaFrameTrichrome BinaFrameMono
  BinaRowTrichrome BinaRowMono
  UnoFrameMosaic UnoRowTrichrome UnoFrameTrichrome UnoRowMono UnoFrameMono)
