// window.js: Window.get, Window.open of qv.gui.
