[A]
CODE=x
