// shell.js: the qv.gui Shell functions.
