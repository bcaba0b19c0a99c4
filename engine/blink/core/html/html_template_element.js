'use strict';
// <template>: its contents live in a fragment owned by the document's inert
// template document.
const s = qv.s;

class HTMLTemplateElement extends qv.HTMLElement {
  constructor() {
    super();
    this[s.templateContent] = null;
  }
  get content() {
    let content = this[s.templateContent];
    if (content === null) {
      content = qv.createFragment(qv.templateDocumentOf(this[s.ownerDocument]));
      this[s.templateContent] = content;
    }
    return content;
  }
  get shadowRootMode() { return ''; }
  [s.cloneSteps](copy, deep) {
    if (!deep) return;
    const content = this[s.templateContent];
    if (content === null) return;
    const target = copy.content;
    for (let c = content[s.firstChild]; c !== null; c = c[s.next]) {
      qv.tree.insert(qv.cloneNode(c, target[s.ownerDocument], true), target, null);
    }
  }
  [s.adoptedSteps](doc) {
    const content = this[s.templateContent];
    if (content !== null) qv.tree.adopt(content, qv.templateDocumentOf(doc));
  }
}
qv.defineElement('template', HTMLTemplateElement);
