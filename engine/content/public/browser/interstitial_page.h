// A page shown over a web contents' own (certificate errors and the like).
// The stand-in engine shows none, so a contents' interstitial page is null.

#ifndef CONTENT_PUBLIC_BROWSER_INTERSTITIAL_PAGE_H_
#define CONTENT_PUBLIC_BROWSER_INTERSTITIAL_PAGE_H_

namespace content {

class RenderViewHost;
class WebContents;

class InterstitialPage {
 public:
  virtual ~InterstitialPage() {}
  virtual WebContents* GetWebContents() const = 0;
  virtual RenderViewHost* GetRenderViewHostForTesting() const = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_INTERSTITIAL_PAGE_H_
