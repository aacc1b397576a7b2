; ERASE: command 3 and a strobe, then 100 ms; every cell 1, security off
load _BUF_Command [3]
shiftout p1 p0 _BUF_Command 8 1
strobe p2 0
wait 100000
