; DEVRESET: VPP off with pin 2 released (back to function mode), the serial pins released
disconnect p4 _VAR_VPP 2
pin p0 2
pin p1 2
pin p2 2
