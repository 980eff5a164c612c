[A]
CODE = 7 
EMAIL="a@b.c"
[OTHERS]
