// The page's one Trusted Types policy (its content security policy names
// only "tutor-page"): the one script URL it hands to the browser, its
// service worker, and the typeset lines the module writes, which hold only
// text and the MathML elements of tutor/math_markup.hpp.
const mathTags = /<\/?(?:math|mrow|mi|mn|mo|mfrac|msup|msqrt|mspace|mtext)(?: display="block"| width="[0-9.]+em")?>/g;

function isModuleMarkup(markup) {
  return !/[<>]/.test(markup.replace(mathTags, ''));
}

const policy = window.trustedTypes ? window.trustedTypes.createPolicy('tutor-page', {
  createScriptURL(url) {
    if (url !== 'sw.js') throw new TypeError(`not a script of this page: ${url}`);
    return url;
  },
  createHTML(markup) {
    if (!isModuleMarkup(markup)) throw new TypeError('not the markup of a typeset line');
    return markup;
  },
}) : null;

export function scriptURL(url) { return policy ? policy.createScriptURL(url) : url; }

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
