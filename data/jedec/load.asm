; LOAD: read row PLine into DataIn. The command (1, the row) and a strobe, then the row's bits
; from SDOUT; the bits clocked in meanwhile (SDIN low) run as command 0 at a second strobe,
; which clears them.
load _BUF_Command [1]
copybytes _BUF_Command 1 _BUF_PLine 0 1
shiftout p1 p0 _BUF_Command 16 1
strobe p2 0
getvar _BUF_RowBits _VAR_RowBits
pin p1 0
shiftin p3 p0 _BUF_DataIn _BUF_RowBits 1
strobe p2 0
