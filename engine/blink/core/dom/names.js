'use strict';
// Namespaces and the validity of element, attribute and qualified names.
const HTML_NS = 'http://www.w3.org/1999/xhtml';
const SVG_NS = 'http://www.w3.org/2000/svg';
const MATHML_NS = 'http://www.w3.org/1998/Math/MathML';
const XLINK_NS = 'http://www.w3.org/1999/xlink';
const XML_NS = 'http://www.w3.org/XML/1998/namespace';
const XMLNS_NS = 'http://www.w3.org/2000/xmlns/';

const simpleName = /^[A-Za-z_][A-Za-z0-9_.-]*$/;
const nameStart = 'A-Z_a-z\\u00C0-\\u00D6\\u00D8-\\u00F6\\u00F8-\\u02FF\\u0370-\\u037D' +
    '\\u037F-\\u1FFF\\u200C-\\u200D\\u2070-\\u218F\\u2C00-\\u2FEF\\u3001-\\uD7FF' +
    '\\uF900-\\uFDCF\\uFDF0-\\uFFFD';
const nameChar = nameStart + '\\-.0-9\\u00B7\\u0300-\\u036F\\u203F-\\u2040';
// Astral characters count as name characters (the XML Name production
// allows U+10000 to U+EFFFF).
const xmlName = new RegExp(`^(?:[:${nameStart}]|[\\uD800-\\uDB7F][\\uDC00-\\uDFFF])` +
                           `(?:[:${nameChar}]|[\\uD800-\\uDB7F][\\uDC00-\\uDFFF])*$`);
const ncName = new RegExp(`^(?:[${nameStart}]|[\\uD800-\\uDB7F][\\uDC00-\\uDFFF])` +
                          `(?:[${nameChar}]|[\\uD800-\\uDB7F][\\uDC00-\\uDFFF])*$`);

function isValidName(name) {
  return simpleName.test(name) || xmlName.test(name);
}

function checkName(name, what = 'name') {
  if (!isValidName(name)) {
    throw new qv.DOMException(`The ${what} provided ('${name}') is not a valid name.`,
                              'InvalidCharacterError');
  }
}

// Validates and extracts a namespace and qualified name:
// [namespace, prefix, localName], or throws.
function validateAndExtract(namespace, qualifiedName) {
  namespace = namespace === null || namespace === undefined || namespace === ''
      ? null : String(namespace);
  qualifiedName = String(qualifiedName);
  const colon = qualifiedName.indexOf(':');
  let prefix = null, localName = qualifiedName;
  if (colon >= 0) {
    prefix = qualifiedName.slice(0, colon);
    localName = qualifiedName.slice(colon + 1);
    if (!ncName.test(prefix) || !ncName.test(localName)) {
      throw new qv.DOMException(`The qualified name provided ('${qualifiedName}') contains an invalid character.`,
                                'InvalidCharacterError');
    }
  } else if (!simpleName.test(qualifiedName) && !ncName.test(qualifiedName)) {
    throw new qv.DOMException(`The qualified name provided ('${qualifiedName}') contains an invalid character.`,
                              'InvalidCharacterError');
  }
  if (prefix !== null && namespace === null) {
    throw new qv.DOMException('The namespace URI provided is null, but the qualified name has a prefix.', 'NamespaceError');
  }
  if (prefix === 'xml' && namespace !== XML_NS) {
    throw new qv.DOMException("The prefix 'xml' needs the XML namespace.", 'NamespaceError');
  }
  if ((qualifiedName === 'xmlns' || prefix === 'xmlns') !== (namespace === XMLNS_NS)) {
    throw new qv.DOMException("Only 'xmlns' and 'xmlns:' names go with the XMLNS namespace.", 'NamespaceError');
  }
  return [namespace, prefix, localName];
}

qv.HTML_NS = HTML_NS;
qv.SVG_NS = SVG_NS;
qv.MATHML_NS = MATHML_NS;
qv.XLINK_NS = XLINK_NS;
qv.XML_NS = XML_NS;
qv.XMLNS_NS = XMLNS_NS;
qv.isValidName = isValidName;
qv.checkName = checkName;
qv.validateAndExtract = validateAndExtract;
