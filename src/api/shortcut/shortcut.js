// shortcut.js: the qv.gui Shortcut class.
