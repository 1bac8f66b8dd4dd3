# The smallest program: returns at once.
.globl _start
_start:
 ret
