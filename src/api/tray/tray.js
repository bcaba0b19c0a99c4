// tray.js: the qv.gui Tray class.
