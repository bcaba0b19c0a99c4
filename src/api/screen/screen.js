// screen.js: the qv.gui Screen object.
