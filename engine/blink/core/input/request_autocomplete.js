// form.requestAutocomplete(): asks the browser's autofill for the form's
// values. The form must be in a displayed document, its autocomplete not
// "off", and the call must come from the user's gesture (a Node frame needs
// none). A refusal logs why at the console and fires "autocompleteerror"
// (reason "disabled") from a task; this system has no autofill dialog, so a
// request that passes the checks ends as cancelled (reason "cancel").
'use strict';

const s = qv.s;
const global = qv.global;
const native = qv.native;
const HTMLFormElement = global.HTMLFormElement;
const Event = qv.Event ?? global.Event;
if (typeof HTMLFormElement !== 'function' || typeof Event !== 'function') return;

const reasons = ['', 'cancel', 'disabled', 'invalid'];
class AutocompleteErrorEvent extends Event {
  #reason;
  constructor(type, init = undefined) {
    super(type, init);
    const reason = init?.reason === undefined ? '' : String(init.reason);
    if (!reasons.includes(reason)) {
      throw new TypeError(`Failed to construct 'AutocompleteErrorEvent': The provided value '${reason}' is not a valid enum value of type AutocompleteErrorReason.`);
    }
    this.#reason = reason;
  }
  get reason() { return this.#reason; }
}
qv.webidl?.(AutocompleteErrorEvent);
qv.expose('AutocompleteErrorEvent', AutocompleteErrorEvent);

function requestAutocomplete() {
  const form = this;
  const document = form[s.ownerDocument];
  const displayed = document === qv.document && document[s.defaultView] === global;
  const autocomplete = (qv.getAttr(form, 'autocomplete') ?? 'on').trim().toLowerCase();
  let error = null;
  if (!displayed) {
    error = 'requestAutocomplete: form is not owned by a displayed document.';
  } else if (autocomplete === 'off') {
    error = 'requestAutocomplete: form autocomplete attribute is set to off.';
  } else if (!qv.gestureAllowed(form)) {
    error = 'requestAutocomplete: must be called in response to a user gesture.';
  }
  if (error !== null && displayed) native.console(0, error, document[s.url] ?? '', 0);
  native.postTask(() => {
    qv.fireEvent(form, 'autocompleteerror', {
      bubbles: false, cancelable: false, reason: error === null ? 'cancel' : 'disabled',
    }, AutocompleteErrorEvent);
  });
}
Object.defineProperty(HTMLFormElement.prototype, 'requestAutocomplete', {
  value: requestAutocomplete, writable: true, enumerable: true, configurable: true,
});
