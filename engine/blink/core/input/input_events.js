// User input: the events the browser sends (qv.hooks.handleInputEvent, one
// call per key down, typed character, key up, mouse button, move or wheel
// turn) become the page's keydown / keypress / beforeinput / input / keyup
// and mousedown / mouseup / click / dblclick / contextmenu / auxclick /
// mouseover / mouseout / mouseenter / mouseleave / mousemove / wheel, at the
// focused element (keys) or the element under the point (mouse). Typing
// edits the focused input, textarea or editing host; Tab moves focus; a
// press focuses what it lands on. The answer tells the browser whether the
// page used the event (a key it did not use goes to the window's
// accelerators).
'use strict';

const s = qv.s;
const global = qv.global;
if (typeof qv.Element !== 'function' || !s?.localName) return;

const iface = (name) => qv[name] ?? global[name];
const native = qv.native;

// Whether |node| belongs to a Node frame: its document is this context's
// and the frame runs Node. A document without a frame (made by
// createHTMLDocument, a parsed one) never is. Checks the user's gesture
// guards are lifted in such frames.
qv.inNodeFrame = (node) => {
  const document = node?.[s.nodeType] === 9 ? node : node?.[s.ownerDocument];
  return document !== undefined && document === qv.document &&
      document[s.defaultView] === global && native.isNodeFrame?.() === true;
};
// A check that needs the user's gesture: true inside one, or in a Node
// frame.
qv.gestureAllowed = (node) => native.processingUserGesture() || qv.inNodeFrame(node);
const { KeyboardEvent, MouseEvent, WheelEvent, InputEvent } = qv;
const fireEvent = qv.fireEvent;
const focusElement = qv.activation?.focus;
const isFocusable = qv.activation?.isFocusable;
const getDescriptor = (Interface, name) => {
  for (let p = Interface?.prototype; p; p = Object.getPrototypeOf(p)) {
    const d = Object.getOwnPropertyDescriptor(p, name);
    if (d) return d;
  }
  return undefined;
};
// The controls' own accessors, kept before any page script runs.
const controls = {};
for (const name of ['HTMLInputElement', 'HTMLTextAreaElement']) {
  const Interface = iface(name);
  if (typeof Interface !== 'function') continue;
  controls[name] = {
    Interface,
    value: getDescriptor(Interface, 'value'),
    start: getDescriptor(Interface, 'selectionStart'),
    end: getDescriptor(Interface, 'selectionEnd'),
    setRangeText: Interface.prototype.setRangeText,
    form: getDescriptor(Interface, 'form'),
  };
}
const HTMLElementBlur = iface('HTMLElement')?.prototype.blur;
const HTMLElementClick = iface('HTMLElement')?.prototype.click;

const attr = (element, name) => {
  for (const attribute of element[s.attrs] ?? []) {
    if (attribute[s.namespace] === null && attribute[s.localName] === name)
      return attribute[s.value];
  }
  return null;
};
const isHTML = (element) => element?.[s.namespace] === qv.HTML_NS;
const localName = (element) => element?.[s.localName];

// Modifier bits of the browser's events.
const SHIFT = 1, CONTROL = 2, ALT = 4, META = 8, REPEAT = 16;
const LEFT_DOWN = 32, MIDDLE_DOWN = 64, RIGHT_DOWN = 128;

// Key values and codes of the virtual-key codes (US layout).
const namedKeys = {
  8: ['Backspace', 'Backspace'], 9: ['Tab', 'Tab'], 13: ['Enter', 'Enter'],
  16: ['Shift', 'ShiftLeft'], 17: ['Control', 'ControlLeft'],
  18: ['Alt', 'AltLeft'], 19: ['Pause', 'Pause'],
  20: ['CapsLock', 'CapsLock'], 27: ['Escape', 'Escape'], 32: [' ', 'Space'],
  33: ['PageUp', 'PageUp'], 34: ['PageDown', 'PageDown'], 35: ['End', 'End'],
  36: ['Home', 'Home'], 37: ['ArrowLeft', 'ArrowLeft'],
  38: ['ArrowUp', 'ArrowUp'], 39: ['ArrowRight', 'ArrowRight'],
  40: ['ArrowDown', 'ArrowDown'], 45: ['Insert', 'Insert'],
  46: ['Delete', 'Delete'], 91: ['Meta', 'MetaLeft'],
  93: ['ContextMenu', 'ContextMenu'],
};
const punctuation = {
  0xba: [';', ':', 'Semicolon'], 0xbb: ['=', '+', 'Equal'],
  0xbc: [',', '<', 'Comma'], 0xbd: ['-', '_', 'Minus'],
  0xbe: ['.', '>', 'Period'], 0xbf: ['/', '?', 'Slash'],
  0xc0: ['`', '~', 'Backquote'], 0xdb: ['[', '{', 'BracketLeft'],
  0xdc: ['\\', '|', 'Backslash'], 0xdd: [']', '}', 'BracketRight'],
  0xde: ["'", '"', 'Quote'],
};
const shiftedDigits = ')!@#$%^&*(';

// [key, code, printable] of a key down.
function describeKey(keyCode, modifiers) {
  const shift = (modifiers & SHIFT) !== 0;
  if (keyCode >= 65 && keyCode <= 90) {
    const c = String.fromCharCode(keyCode);
    return [shift ? c : c.toLowerCase(), `Key${c}`, true];
  }
  if (keyCode >= 48 && keyCode <= 57) {
    const d = keyCode - 48;
    return [shift ? shiftedDigits[d] : String(d), `Digit${d}`, true];
  }
  if (keyCode >= 112 && keyCode <= 135)
    return [`F${keyCode - 111}`, `F${keyCode - 111}`, false];
  const p = punctuation[keyCode];
  if (p) return [shift ? p[1] : p[0], p[2], true];
  const named = namedKeys[keyCode];
  if (named) return [named[0], named[1], keyCode === 32];
  return ['Unidentified', '', false];
}

const modifierInit = (modifiers) => ({
  shiftKey: (modifiers & SHIFT) !== 0, ctrlKey: (modifiers & CONTROL) !== 0,
  altKey: (modifiers & ALT) !== 0, metaKey: (modifiers & META) !== 0,
});
const documentOf = () => qv.document;
const windowOf = (document) => document?.[s.defaultView] ?? global;

// Where keys go: the focused element, else the body.
function keyTarget(document) {
  const focused = qv.focusedElement?.(document) ?? null;
  return focused ?? document.body ?? document.documentElement ?? document;
}

const textInputTypes = new Set(['text', 'search', 'url', 'tel', 'email',
  'password', 'number', '']);
function editableKind(element) {
  if (!element || element[s.nodeType] !== 1) return null;
  if (isHTML(element) && attr(element, 'disabled') === null &&
      attr(element, 'readonly') === null) {
    if (localName(element) === 'textarea') return 'textarea';
    if (localName(element) === 'input') {
      const type = (attr(element, 'type') ?? '').toLowerCase();
      return textInputTypes.has(type) || !qv.forms?.inputTypes?.has?.(type)
        ? 'input' : null;
    }
  }
  for (let e = element; e && e[s.nodeType] === 1; e = e[s.parent]) {
    const value = attr(e, 'contenteditable');
    if (value !== null) return value.toLowerCase() === 'false' ? null : 'host';
  }
  return null;
}

const controlOf = (element) =>
  localName(element) === 'textarea' ? controls.HTMLTextAreaElement
    : controls.HTMLInputElement;

// Selection of a control, or the end of its value when it has none (email,
// number).
function selectionOf(element) {
  const c = controlOf(element);
  const value = c.value.get.call(element);
  let start = null, end = null;
  try {
    start = c.start.get.call(element);
    end = c.end.get.call(element);
  } catch (e) { /* no selection API for this type */ }
  if (start === null || end === null) return [value, value.length, value.length, false];
  return [value, start, end, true];
}

function replaceInControl(element, text, start, end) {
  const c = controlOf(element);
  const [value, , , hasSelection] = selectionOf(element);
  if (hasSelection) {
    c.setRangeText.call(element, text, start, end, 'end');
  } else {
    c.value.set.call(element, value.slice(0, start) + text + value.slice(end));
  }
}

// The editing host's text: typed text goes at the end of its last text.
function insertInHost(host, text) {
  const document = host[s.ownerDocument];
  let last = host;
  while (last[s.lastChild]) last = last[s.lastChild];
  if (last !== host && last[s.nodeType] === 3) {
    last.appendData(text);
  } else {
    host.appendChild(document.createTextNode(text));
  }
}
function deleteInHost(host, forward) {
  let last = host;
  while (last[s.lastChild]) last = last[s.lastChild];
  if (!forward && last !== host && last[s.nodeType] === 3 && last.length > 0)
    last.deleteData(last.length - 1, 1);
}

function editingRoot(element, kind) {
  if (kind !== 'host') return element;
  let host = element;
  while (host[s.parent]?.[s.nodeType] === 1 &&
         attr(host[s.parent], 'contenteditable') !== null &&
         attr(host[s.parent], 'contenteditable').toLowerCase() !== 'false') {
    host = host[s.parent];
  }
  return host;
}

// beforeinput, the change, input. False when the page cancelled it.
function edit(element, kind, inputType, data) {
  const view = windowOf(element[s.ownerDocument]);
  const proceed = fireEvent(element, 'beforeinput', {
    bubbles: true, cancelable: true, composed: true, view, inputType, data,
  }, InputEvent);
  if (!proceed || !element[s.connected]) return false;
  if (kind === 'host') {
    if (inputType === 'insertText' || inputType === 'insertParagraph')
      insertInHost(element, inputType === 'insertText' ? data : '\n');
    else deleteInHost(element, inputType === 'deleteContentForward');
  } else {
    const [value, start, end] = selectionOf(element);
    if (inputType === 'insertText' || inputType === 'insertLineBreak') {
      replaceInControl(element, inputType === 'insertText' ? data : '\n', start, end);
    } else if (start !== end) {
      replaceInControl(element, '', start, end);
    } else if (inputType === 'deleteContentBackward') {
      if (start === 0) return true;
      replaceInControl(element, '', start - 1, start);
    } else {
      if (start >= value.length) return true;
      replaceInControl(element, '', start, start + 1);
    }
  }
  fireEvent(element, 'input', {
    bubbles: true, composed: true, view, inputType, data,
  }, InputEvent);
  return true;
}

// Sequential focus navigation: positive tabindex first (ascending), then
// the rest in tree order; tabindex < 0 is skipped.
function tabOrder(document) {
  const positive = [];
  const rest = [];
  const walk = (node) => {
    for (let c = node[s.firstChild]; c; c = c[s.next]) {
      if (c[s.nodeType] !== 1) continue;
      if (isFocusable?.(c)) {
        const index = parseInt(attr(c, 'tabindex') ?? '0', 10) || 0;
        if (index > 0) positive.push([index, c]);
        else if (index === 0) rest.push(c);
      }
      walk(c);
    }
  };
  walk(document);
  positive.sort((a, b) => a[0] - b[0]);
  return [...positive.map((p) => p[1]), ...rest];
}
function moveFocus(document, backwards) {
  const order = tabOrder(document);
  if (order.length === 0) return false;
  const current = qv.focusedElement?.(document) ?? null;
  let index = current === null ? -1 : order.indexOf(current);
  if (backwards) index = index <= 0 ? order.length - 1 : index - 1;
  else index = index + 1 >= order.length ? 0 : index + 1;
  focusElement(order[index]);
  return true;
}

// Enter in a text field submits its form (the first submit button's click,
// else the form itself when it has no more than one field).
function implicitSubmission(element) {
  const form = controls.HTMLInputElement?.form?.get.call(element) ?? null;
  if (!form) return false;
  const submitter = [...form.elements].find((e) =>
    (localName(e) === 'button' && (attr(e, 'type') ?? 'submit').toLowerCase() === 'submit') ||
    (localName(e) === 'input' && ['submit', 'image'].includes((attr(e, 'type') ?? '').toLowerCase())));
  if (submitter) {
    if (attr(submitter, 'disabled') === null) HTMLElementClick.call(submitter);
    return true;
  }
  form.requestSubmit();
  return true;
}

let suppressNextChar = false;
let spaceTarget = null;
let lastKeyDown = 0;

function handleKey(event) {
  const document = documentOf();
  if (!document) return false;
  const target = keyTarget(document);
  const view = windowOf(document);
  const modifiers = event.modifiers | 0;
  const keyCode = event.keyCode | 0;

  if (event.type === 'keydown') {
    const [key, code, printable] = describeKey(keyCode, modifiers);
    lastKeyDown = keyCode;
    const proceed = fireEvent(target, 'keydown', {
      bubbles: true, cancelable: true, composed: true, view, key, code,
      keyCode, which: keyCode, repeat: (modifiers & REPEAT) !== 0,
      ...modifierInit(modifiers),
    }, KeyboardEvent);
    suppressNextChar = !proceed;
    if (!proceed) return true;
    const editing = editableKind(target);
    const commandKeys = (modifiers & (CONTROL | ALT | META)) !== 0;
    if (keyCode === 9 && !commandKeys) {
      return moveFocus(document, (modifiers & SHIFT) !== 0);
    }
    // Enter follows a link or presses a button; Space presses a button
    // when it comes up.
    if (!editing && !commandKeys && keyCode === 13 && isActivatable(target, true)) {
      HTMLElementClick?.call(target);
      return true;
    }
    if (!editing && !commandKeys && keyCode === 32 && isActivatable(target, false)) {
      spaceTarget = target;
      return true;
    }
    if (editing && !commandKeys) {
      const root = editingRoot(target, editing);
      if (keyCode === 8 || keyCode === 46) {
        edit(root, editing, keyCode === 8 ? 'deleteContentBackward'
          : 'deleteContentForward', null);
        return true;
      }
      if ((keyCode === 37 || keyCode === 39 || keyCode === 36 || keyCode === 35) &&
          editing !== 'host') {
        const [value, start, end, hasSelection] = selectionOf(root);
        if (hasSelection) {
          const c = controlOf(root);
          let at = keyCode === 36 ? 0 : keyCode === 35 ? value.length
            : keyCode === 37 ? (start !== end ? start : Math.max(0, start - 1))
              : (start !== end ? end : Math.min(value.length, end + 1));
          c.start.set.call(root, at);
          c.end.set.call(root, at);
        }
        return true;
      }
      // The character it types is the page's.
      return printable || keyCode === 13;
    }
    return false;
  }

  if (event.type === 'char') {
    if (suppressNextChar) {
      suppressNextChar = false;
      return true;
    }
    const text = String(event.text ?? '');
    if (text === '') return false;
    const charCode = text.codePointAt(0);
    const key = text === '\r' ? 'Enter' : text;
    const proceed = fireEvent(target, 'keypress', {
      bubbles: true, cancelable: true, composed: true, view, key,
      code: describeKey(lastKeyDown, modifiers)[1], charCode, keyCode: charCode,
      which: charCode, ...modifierInit(modifiers),
    }, KeyboardEvent);
    if (!proceed) return true;
    const editing = editableKind(target);
    if (!editing) return false;
    const root = editingRoot(target, editing);
    if (text === '\r') {
      if (editing === 'input') return implicitSubmission(root);
      edit(root, editing, editing === 'host' ? 'insertParagraph' : 'insertLineBreak', null);
      return true;
    }
    edit(root, editing, 'insertText', text);
    return true;
  }

  // keyup
  const [key, code] = describeKey(keyCode, modifiers);
  const proceed = fireEvent(target, 'keyup', {
    bubbles: true, cancelable: true, composed: true, view, key, code, keyCode,
    which: keyCode, ...modifierInit(modifiers),
  }, KeyboardEvent);
  const pressed = spaceTarget;
  spaceTarget = null;
  if (keyCode === 32 && pressed === target && proceed) {
    HTMLElementClick?.call(target);
    return true;
  }
  return !proceed;
}

// Keys that activate: Enter on links and buttons, Space on buttons,
// checkboxes and radio buttons.
const buttonTypes = new Set(['button', 'submit', 'reset', 'image', 'checkbox', 'radio']);
function isActivatable(element, enter) {
  if (!isHTML(element) || attr(element, 'disabled') !== null) return false;
  const name = localName(element);
  if (name === 'a' || name === 'area') return enter && attr(element, 'href') !== null;
  if (name === 'button') return true;
  if (name === 'input') {
    const type = (attr(element, 'type') ?? '').toLowerCase();
    return buttonTypes.has(type) && !(enter && (type === 'checkbox' || type === 'radio'));
  }
  return false;
}

// The element under a point: layout's answer, else the focused element or
// the body.
function hitTest(document, x, y) {
  let element = null;
  try {
    element = document.elementFromPoint(x, y);
  } catch (e) { /* layout failed: fall back */ }
  if (element === null || element === undefined)
    element = qv.focusedElement?.(document) ?? document.body ?? document.documentElement;
  return element;
}

let hovered = null;
let pressTarget = null;
let buttonsDown = 0;

const buttonsOf = (modifiers) => ((modifiers & LEFT_DOWN) ? 1 : 0) |
  ((modifiers & RIGHT_DOWN) ? 2 : 0) | ((modifiers & MIDDLE_DOWN) ? 4 : 0);

function ancestors(node) {
  const list = [];
  for (let n = node; n && n[s.nodeType] === 1; n = n[s.parent]) list.push(n);
  return list;
}

function updateHover(target, init) {
  if (target === hovered) return;
  const old = hovered?.[s.connected] ? hovered : null;
  hovered = target;
  const oldChain = ancestors(old);
  const newChain = ancestors(target);
  if (old) {
    fireEvent(old, 'mouseout', { ...init, bubbles: true, cancelable: true, relatedTarget: target }, MouseEvent);
    for (const e of oldChain) {
      if (!newChain.includes(e))
        fireEvent(e, 'mouseleave', { ...init, bubbles: false, cancelable: false, relatedTarget: target }, MouseEvent);
    }
  }
  fireEvent(target, 'mouseover', { ...init, bubbles: true, cancelable: true, relatedTarget: old }, MouseEvent);
  for (const e of newChain.reverse()) {
    if (!oldChain.includes(e))
      fireEvent(e, 'mouseenter', { ...init, bubbles: false, cancelable: false, relatedTarget: old }, MouseEvent);
  }
}

function handleMouse(event) {
  const document = documentOf();
  if (!document) return false;
  const x = Number(event.x) || 0;
  const y = Number(event.y) || 0;
  const modifiers = event.modifiers | 0;
  const button = event.button | 0;
  const target = hitTest(document, x, y);
  if (!target) return false;
  const view = windowOf(document);
  const init = {
    composed: true, view, clientX: x, clientY: y, screenX: x, screenY: y,
    button: button < 0 ? 0 : button, buttons: buttonsOf(modifiers),
    ...modifierInit(modifiers),
  };
  updateHover(target, init);

  switch (event.type) {
    case 'mousemove':
      return !fireEvent(target, 'mousemove', { ...init, bubbles: true, cancelable: true }, MouseEvent);
    case 'wheel':
      return !fireEvent(target, 'wheel', {
        ...init, bubbles: true, cancelable: true,
        deltaX: Number(event.deltaX) || 0, deltaY: Number(event.deltaY) || 0,
        deltaMode: 0,
      }, WheelEvent);
    case 'mousedown': {
      buttonsDown |= 1 << button;
      pressTarget = target;
      const detail = Math.max(1, event.clickCount | 0);
      const proceed = fireEvent(target, 'mousedown', { ...init, bubbles: true, cancelable: true, detail }, MouseEvent);
      if (proceed && button === 0) {
        // Focus goes to the focusable element the press is in, or leaves.
        const focusable = ancestors(target).find((e) => isFocusable?.(e));
        if (focusable) {
          focusElement(focusable);
        } else {
          const focused = qv.focusedElement?.(document) ?? null;
          if (focused) HTMLElementBlur?.call(focused);
        }
      }
      return !proceed;
    }
    case 'mouseup': {
      buttonsDown &= ~(1 << button);
      const detail = Math.max(1, event.clickCount | 0);
      let handled = !fireEvent(target, 'mouseup', { ...init, bubbles: true, cancelable: true, detail }, MouseEvent);
      const pressed = pressTarget;
      pressTarget = null;
      // The click goes to the nearest element holding both press and release.
      const common = pressed === null ? null
        : ancestors(target).find((e) => e === pressed || e.contains(pressed)) ?? null;
      if (common === null) return handled;
      if (button === 0) {
        handled = !fireEvent(common, 'click', { ...init, bubbles: true, cancelable: true, detail }, MouseEvent) || handled;
        if (detail === 2) {
          handled = !fireEvent(common, 'dblclick', { ...init, bubbles: true, cancelable: true, detail }, MouseEvent) || handled;
        }
      } else {
        handled = !fireEvent(common, 'auxclick', { ...init, bubbles: true, cancelable: true, detail }, MouseEvent) || handled;
        if (button === 2) {
          handled = !fireEvent(common, 'contextmenu', { ...init, bubbles: true, cancelable: true, detail }, MouseEvent) || handled;
        }
      }
      return handled;
    }
    default:
      return false;
  }
}

qv.hooks.handleInputEvent = function(event) {
  if (event === null || typeof event !== 'object') return false;
  switch (event.type) {
    case 'keydown': case 'keyup': case 'char':
      return handleKey(event);
    case 'mousedown': case 'mouseup': case 'mousemove': case 'wheel':
      return handleMouse(event);
    default:
      return false;
  }
};
