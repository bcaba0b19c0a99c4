// menuitem.js: the qv.gui MenuItem class.
