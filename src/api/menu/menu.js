// menu.js: the qv.gui Menu class.
