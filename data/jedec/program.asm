; PROGRAM: program row PLine with DataOut, the bits outside DataMask sent as 1 (left alone);
; the command (2, the row), the row's bits, a strobe and 10 ms, then the row read back into
; DataIn
load _BUF_Command [2]
copybytes _BUF_Command 1 _BUF_PLine 0 1
fill _BUF_RowData 0xff 32
logic 3 _BUF_RowData _BUF_DataMask 32
logic 2 _BUF_RowData _BUF_DataOut 32
getvar _BUF_RowBits _VAR_RowBits
shiftout p1 p0 _BUF_Command 16 1
shiftout p1 p0 _BUF_RowData _BUF_RowBits 1
strobe p2 0
wait 10000
call _FUN_LOAD
