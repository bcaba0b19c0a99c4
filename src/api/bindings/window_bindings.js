// window_bindings.js: the Window class of the renderer's Node context.
