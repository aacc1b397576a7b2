; DEVINIT: VCC as set, SCLK and SDIN low, STB high, SDOUT released, then VPP on pin 2 (edit
; mode) and 1 ms for it to settle
supply _VAR_VCC
pin p0 0
pin p1 0
pin p2 1
pin p3 2
supply _VAR_VPP
connect p4 _VAR_VPP
wait 1000
