; POWERON: the ground, VCC on the supply pin; the signal pins stay released
ground 1
supply _VAR_VCC
connect l2 _VAR_VCC
