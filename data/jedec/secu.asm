; SECU: command 4 and a strobe, then 10 ms; the rows read as ones from then on
load _BUF_Command [4]
shiftout p1 p0 _BUF_Command 8 1
strobe p2 0
wait 10000
