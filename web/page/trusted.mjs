// The page's one Trusted Types policy (its content security policy names
// only "tutor-page"): the script URLs it hands to the browser (its service
// worker, and the module's two scripts of its build), the typeset lines the
// module writes, which hold only text and the MathML elements of
// tutor/math_markup.hpp, and the body of the worksheet it makes
// (sheets/worksheet_html.cpp), which holds only text, the sheet's own
// elements with their classes, and stacked fractions.
const mathTags = /<\/?(?:math|mrow|mi|mn|mo|mfrac|msup|msqrt|mspace|mtext)(?: display="block"| width="[0-9.]+em")?>/g;
const sheetTags = /<\/?(?:div|section|h1|h2|span|p|ol|li|table|thead|tbody|tr|th|td|math|mfrac|mn)(?: class="[a-z0-9 -]+")?>/g;

function isModuleMarkup(markup, tags = mathTags) {
  return !/[<>]/.test(markup.replace(tags, ''));
}

const policy = window.trustedTypes ? window.trustedTypes.createPolicy('tutor-page', {
  createScriptURL(url) {
    if (!/^(?:sw\.js|(?:tutor-wasm|tutor)\.js\?v=[0-9a-f]+)$/.test(url)) {
      throw new TypeError(`not a script of this page: ${url}`);
    }
    return url;
  },
  createHTML(markup, kind) {
    if (kind === 'sheet') {
      if (!isModuleMarkup(markup, sheetTags)) throw new TypeError('not the markup of a worksheet');
    } else if (!isModuleMarkup(markup)) {
      throw new TypeError('not the markup of a typeset line');
    }
    return markup;
  },
}) : null;

export function scriptURL(url) { return policy ? policy.createScriptURL(url) : url; }

// A file of the page's build, named as index.html names its own script
// ("page.js?v=<build>").
export function ofThisBuild(name) {
  return name + new URL(document.getElementById('page-script').src).search;
}

// One of the module's scripts of this build.
export function pageScriptURL(name) { return scriptURL(ofThisBuild(name)); }

// The nodes of a typeset line (text and <math> elements).
export function typesetNodes(markup) {
  const holder = document.createElement('template');
  if (policy) {
    holder.innerHTML = policy.createHTML(markup);
  } else if (isModuleMarkup(markup)) {
    holder.innerHTML = markup;
  } else {
    return [document.createTextNode(markup)];
  }
  return [...holder.content.childNodes];
}

// The nodes of a worksheet's body (its pages, with the key's), or null for
// any other markup.
export function sheetNodes(markup) {
  if (!isModuleMarkup(markup, sheetTags)) return null;
  const holder = document.createElement('template');
  holder.innerHTML = policy ? policy.createHTML(markup, 'sheet') : markup;
  return [...holder.content.childNodes];
}
