// dispatcher_bindings.js: the page-side entry of the object protocol (qvDispatcher).
